// Leaks on purpose from a timer slot, under the platform's (GLib) event dispatcher, so that a
// leak report can be checked against the suppressions.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {
char* volatile g_lastLeak = nullptr;

// The name the report is read for.
__attribute__((noinline)) void qvDeliberateLeak()
{
    char* leaked = new char[4096];
    leaked[0] = 1;
    g_lastLeak = leaked;
    g_lastLeak = nullptr; // nothing points at it any more
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("dispatcher: %s\n", QAbstractEventDispatcher::instance()->metaObject()->className());
    std::fflush(stdout);
    QTimer::singleShot(0, &app, [] {
        qvDeliberateLeak();
        QCoreApplication::quit();
    });
    return app.exec();
}
