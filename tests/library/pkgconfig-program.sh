# Sourced by the install checks: builds a small template-like program with the flags pkg-config
# gives for the setup controls (`pkg-config --cflags --libs setupsupport`, which brings
# setupctrls and Qt Widgets along) and runs it offscreen. It includes the two umbrella headers as
# a template does, makes the application, a board with a spot and the supporter, and prints what
# it made; so the pkg-config files, the headers and the exported symbols must all fit together.
# Usage: build_with_pkgconfig WORK_DIR; then run WORK_DIR/pkgconfig-program. PKG_CONFIG_PATH
# chooses the installation.
build_with_pkgconfig() {
    local work=$1 flags
    mkdir -p "$work"
    cat >"$work/pkgconfig-program.cpp" <<'PROGRAM'
#include <SetupCtrls/SetupCtrls.h>
#include <SetupCtrls/SetupSupport.h>

#include <cstdio>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TBoardImage board;
    auto* spot = new TBoardHighlight(&board);
    spot->setProperty("HighlightType", QVariant::fromValue(SetupEnums::htCalibration));
    TSetupSupporter supporter(&board);
    supporter.setProperty("CardNameA", QStringLiteral("TK-0000"));
    std::printf("%s %d %s\n", board.metaObject()->className(),
                static_cast<int>(spot->HighlightType()), qPrintable(supporter.CardNameA()));
    return 0;
}
PROGRAM
    flags=$(pkg-config --cflags --libs setupsupport) || return 1
    # shellcheck disable=SC2086 # the flags are words
    g++ -std=c++20 -fPIC -Wall -Wextra -pedantic -Werror -o "$work/pkgconfig-program" \
        "$work/pkgconfig-program.cpp" $flags
}
