/*
 * Opens the log in the configuration directory before tavelo_main runs, and closes it once the
 * exit status is known.
 */
#include "app/Entry.h"

#include "core/config/Config.h"
#include "core/tools/Logger.h"

#include <QDir>

int main(int argc, char** argv)
{
    logger::open_file(QDir(Config::directory()).filePath(QStringLiteral("log.txt")));
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const int status = tavelo_main(args, argc, argv);
    logger::close_file();
    return status;
}
