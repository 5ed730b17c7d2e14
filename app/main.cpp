/*
 * Starts the game only after a valid command line without --help; a bad line exits with 2, unlike
 * runGame's failure status 1.
 */
#include <cstdio>

#include "app/cli.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    app::CommandLine line = app::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "pursuit: %s\n\n%s", line.error.c_str(), app::usage().c_str());
        return 2;
    }
    if (line.options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    return app::runGame(line.options);
}
