#pragma once

#include "core/geometry/GeometryFixtures.h"
#include "core/geometry/Reach.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

inline const QString built_mesher = QStringLiteral(TAVELO_DIST "/orva8/zuvazadaDO");
inline const QString built_library = QStringLiteral(TAVELO_DIST "/orva8/libzezezid.so");

// A named cross-section at `kp` of the given points.
inline ProfileXYZPtr named_section(
    const char* name, double kp, const std::vector<P>& points, const SavedStatusPtr& status)
{
    auto profile = section(points, status, kp);
    profile->set_name(QString::fromUtf8(name));
    return profile;
}

inline ReachPtr reach_of(const std::vector<ProfileXYZPtr>& profiles, const SavedStatusPtr& status)
{
    auto reach = std::make_shared<Reach>(status);
    for (const ProfileXYZPtr& p : profiles)
        reach->insert_profile(reach->number_profiles(), p);
    return reach;
}

// A mesher of our own for the cases the real one cannot show: a shell
// script run with the mesher's arguments.
inline QString stub_mesher(const QTemporaryDir& dir, const QString& body)
{
    const QString path = dir.filePath(QStringLiteral("stub-mesher"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write((QStringLiteral("#!/bin/sh\n") + body + QLatin1Char('\n')).toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// The messages of the log lines of one level, colours removed.
inline QStringList logged(const QString& log, const QString& level)
{
    static const QRegularExpression sgr(QStringLiteral("\033\\[[0-9;]*m"));
    const QString tag = QStringLiteral("][") + level + QStringLiteral("] ");
    QStringList messages;
    for (const QString& line : QString(log).remove(sgr).split(QLatin1Char('\n'))) {
        const int at = line.indexOf(tag);
        if (line.startsWith(QLatin1Char('[')) && at > 0)
            messages << line.mid(at + tag.size());
    }
    return messages;
}

inline QString read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
