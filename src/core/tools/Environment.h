#pragma once

#include <QString>

// The installation directory: the directory of the running executable,
// found without a Qt application object (scripts run without one).
QString install_dir();
// The directory above the installation, where the solver distribution lives.
QString install_parent_dir();

QString get_version();
QString get_user_name();
