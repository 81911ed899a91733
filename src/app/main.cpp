/*
 * Passes the command line to RunTarnik and returns its result.
 */
#include "Tarnik.h"

int main(int argc, char** argv) {
    return RunTarnik(argc, argv);
}
