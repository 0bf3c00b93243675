// The player executable: plays the game found beside it.
#include "app/player.h"

int main() { return sorivane::app::PlayGame(); }
