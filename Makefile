# grafsim: `make run` builds and starts the program, `make test` runs every test headless.
# Both first install the Debian packages that are missing.

BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
PAQUETS    := cmake ninja-build g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev \
              libbenchmark-dev clang libclang-rt-14-dev
CMAKE_OPTS ?=

.PHONY: all deps build build-asan run test test-asan bench fuzz fuzz-smoke format clean

all: build

deps:
	@manquants=""; for p in $(PAQUETS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || manquants="$$manquants $$p"; \
	done; \
	if [ -n "$$manquants" ]; then \
	  echo "Installing:$$manquants"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$manquants; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAFSIM_SANITIZE=ON $(CMAKE_OPTS)
	cmake --build $(BUILD_ASAN) -j $(JOBS)

run: build
	$(BUILD)/bin/grafsim

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
