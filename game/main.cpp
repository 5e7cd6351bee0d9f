/*
 * Hands the arguments and standard streams to RedlineMain and returns its status.
 */
#include <iostream>

#include "game/redline_main.h"

int main(int argc, char** argv) {
    return game::RedlineMain(argc, argv, std::cout, std::cerr);
}
