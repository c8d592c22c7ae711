// Runs a saved project without windows, through the same engine.
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: run_project PROJECT.QIM\n";
        return 2;
    }
    return 1;
}
