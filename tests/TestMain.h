#pragma once

#include "TApplication.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so that the idle event, the
// standard error box and the message-box seam behave in tests as in the program.
#define SETUP_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char** argv) {                                                              \
        TApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
