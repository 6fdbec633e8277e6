#include "ladomer/app/program.h"

int main(int argc, char** argv) {
    return ladomer::app::RunLadomer(argc, argv);
}
