// The player executable: plays the game found beside it (see --help).
#include "app/player.h"

int main(int argc, char** argv) { return sorivane::app::PlayerMain(argc, argv); }
