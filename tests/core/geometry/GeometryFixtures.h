#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "core/tools/Logger.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

inline const double NaN = std::numeric_limits<double>::quiet_NaN();

struct P {
    double x, y, z;
    const char* name = "";
};

// A cross-section of the given points, sharing `status` when given.
inline std::shared_ptr<ProfileXYZ> section(
    const std::vector<P>& points, SavedStatusPtr status = nullptr, double kp = 0.0)
{
    auto profile = std::make_shared<ProfileXYZ>(std::nullopt, QString(), kp, 0, 0, 0, nullptr, std::move(status));
    std::vector<PointXYZPtr> list;
    for (const P& p : points)
        list.push_back(
            std::make_shared<PointXYZ>(p.x, p.y, p.z, QString::fromUtf8(p.name), profile.get(), profile->status()));
    profile->set_points(std::move(list));
    return profile;
}

// The log written while `body` runs, debug lines included.
template <class F> QString log_of(F&& body)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    logger::open_file(path);
    logger::set_level(LogLevel::Debug);
    body();
    logger::set_level(LogLevel::Info);
    logger::close_file();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}
