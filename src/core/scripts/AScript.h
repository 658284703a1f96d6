#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class Config;

// Base of the command-line scripts: args[0] is the program, args[1] the
// script key and the script's own arguments start at args[2].
class AScript {
public:
    AScript(QCoreApplication* app, Config& conf, const QStringList& args)
        : _app(app)
        , _conf(conf)
        , _args(args)
    {
    }
    virtual ~AScript() = default;

    virtual void usage();
    virtual int run();

protected:
    QCoreApplication* _app;
    Config& _conf;
    QStringList _args;
};
