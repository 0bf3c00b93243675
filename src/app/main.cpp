// The player executable: plays the game found beside it (see --help).
#include "app/player.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
    return sorivane::app::PlayerMain(sorivane::platform::CommandLineArguments(argc, argv));
}
