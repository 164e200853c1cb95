# grafsim: `make run` builds and starts the program, `make test` runs every test headless.
# Both first install the Debian packages that are missing. `make install` installs the build into
# PREFIX (/usr/local unless given), `make package` builds the Debian package build/paquet/grafsim_*.deb.

BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_BENCH ?= build-bench
BUILD_FUZZ ?= build-fuzz
BENCH_JSON ?=
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
PAQUETS    := cmake ninja-build g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n \
              qt6-gtk-platformtheme libgl-dev libgtest-dev libbenchmark-dev clang libclang-rt-14-dev \
              poppler-utils desktop-file-utils libxml2-utils shared-mime-info dpkg-dev \
              qt6-serialbus-dev python3-pymodbus mbpoll
CMAKE_OPTS ?=
PREFIX     ?= /usr/local

.PHONY: all deps build build-asan run test install package bench fuzz fuzz-smoke format clean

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
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFSIM_BENCH=ON $(CMAKE_OPTS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAFSIM_SANITIZE=ON $(CMAKE_OPTS)
	cmake --build $(BUILD_ASAN) -j $(JOBS)

run: build
	$(BUILD)/bin/grafsim

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# As root, the desktop's caches are brought up to date too, so that menus show grafsim with its
# icon and file managers offer it for .gct and .g7 files at once.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	@if [ "$$(id -u)" -eq 0 ]; then \
	  if command -v update-desktop-database >/dev/null; then update-desktop-database -q $(PREFIX)/share/applications; fi; \
	  if command -v update-mime-database >/dev/null; then update-mime-database $(PREFIX)/share/mime; fi; \
	  if command -v gtk-update-icon-cache >/dev/null; then gtk-update-icon-cache -q -t -f $(PREFIX)/share/icons/hicolor; fi; \
	fi

package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/paquet/grafsim_*.deb

bench: deps
	cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRAFSIM_BENCH=ON -DGRAFSIM_TESTS=OFF $(CMAKE_OPTS)
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen $(BUILD_BENCH)/bin/grafsim-bench $(if $(BENCH_JSON),--benchmark_out=$(abspath $(BENCH_JSON)) --benchmark_out_format=json)

fuzz: deps
	CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFSIM_FUZZ=ON $(CMAKE_OPTS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, all at once; new inputs and any crashing input go to a
# scratch folder, the committed seed corpus is only read. Qt's font cache, dropped at exit
# without being freed, is not counted as a leak (fuzz/lsan.supp).
fuzz-smoke: fuzz
	@rm -rf $(BUILD_FUZZ)/nouveaux; status=0; pids=""; \
	for cible in $$(ls fuzz/corpus); do \
	  mkdir -p $(BUILD_FUZZ)/nouveaux/$$cible; \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
	  $(BUILD_FUZZ)/bin/fuzz_$$cible -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(BUILD_FUZZ)/nouveaux/$$cible- \
	    $(BUILD_FUZZ)/nouveaux/$$cible fuzz/corpus/$$cible > $(BUILD_FUZZ)/fuzz_$$cible.log 2>&1 & pids="$$pids $$!"; \
	done; \
	for p in $$pids; do wait $$p || status=1; done; \
	for cible in $$(ls fuzz/corpus); do echo "== $$cible"; grep -E "stat::number_of_executed_units|ERROR|SUMMARY" $(BUILD_FUZZ)/fuzz_$$cible.log; done; \
	exit $$status

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_BENCH) $(BUILD_FUZZ)
