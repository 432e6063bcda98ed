#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "pellorin-cli " << PELLORIN_VERSION << '\n';
        return 0;
    }
    std::cerr << "usage: pellorin-cli --version\n";
    return 2;
}
