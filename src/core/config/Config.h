#pragma once

#include <QString>

// The user configuration. For now it holds what the program entry needs;
// its file, solvers and options come with the configuration store.
class Config {
public:
    // The per-user cache directory "tavelo", created when missing.
    static QString directory();
    static QString filename();

    bool debug = false;
    // "" (the system's language), "en" or "fr".
    QString lang;
};
