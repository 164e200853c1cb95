#pragma once
// grafsim-run --serve: the runs of a class, one process each, forked from one runner that has
// already started. See Service.cpp.

// A request, as fields (platform/Champs.h): the folder the run starts in, its time limit in
// milliseconds (0 none), the count of the runner's arguments, the arguments. An answer: the exit
// code, the signal, 1 when the time limit ended it, its standard output, its standard error.
// Serves the requests read from file descriptor `entree` until its end, answering on `sortie`.
// Returns the exit code of the server itself.
int Servir(int entree, int sortie);
