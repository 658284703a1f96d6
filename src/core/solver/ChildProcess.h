#pragma once

#include <QProcess>

// The process of a solver step. On Linux it dies with the program that
// started it, however that program ends (even killed), so no solver runs on
// unwatched, writing into a working directory nobody holds any more.
class ChildProcess : public QProcess {
public:
    ChildProcess();

protected:
    void setupChildProcess() override;

private:
    qint64 _parent;
};
