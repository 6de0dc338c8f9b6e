// rickshaw: the game, headless runs, scenarios and scene dumps. See README.md for the flags.
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    rr::app::Options options;
    std::string error;
    if (!rr::app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "rickshaw: %s\n%s", error.c_str(), rr::app::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(rr::app::Usage(), stdout);
        return 0;
    }
    return rr::app::Run(options);
}
