/*
 * Supplies the complete main() of a browser engine test as one macro, from the attribute through
 * the application to the test run.
 */
#pragma once
// main() of a suite that runs the browser engine: the engine needs shared GL contexts set
// before the application exists.
#include <QApplication>
#include <QTest>

// Use it once per executable, with a class that has a default constructor. The test object is
// declared after app and so is destroyed before it; the exit code is non-zero when a test fails.
#define QV_WEB_TEST_MAIN(TestClass)                                                                                    \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        QApplication app(argc, argv);                                                                                  \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
