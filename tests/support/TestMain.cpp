// The test programs' main: every test process gets a home and cache
// directory of its own (so the user's configuration is never touched and
// parallel tests never share a log file) and a fixed time zone.
#include <QDir>
#include <QTemporaryDir>

#if defined(TAVELO_TEST_GUI)
#include "gui/framework/UiLoader.h"

#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#if defined(TAVELO_TEST_GUI)
// The offscreen platform plugin never frees its screen. Only the slow
// unwinder sees the plugin's frames in those allocations, so the
// suppression can name the plugin and nothing of ours.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }
#endif

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tavelo-test-XXXXXX"));
    const QByteArray path = QFile::encodeName(home.path());
    setenv("HOME", path.constData(), 1);
    setenv("XDG_CACHE_HOME", (path + "/.cache").constData(), 1);
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tzset();

#if defined(TAVELO_TEST_GUI)
    QApplication app(argc, argv);
    UiLoader::set_forms_dir(QStringLiteral(TAVELO_DIST "/tavelo/ui"));
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
