/*
 * Builds a small study of two reaches and writes matching result files by hand, so that tests know
 * each number a reader or window should give. RecordWriter frames the values into records, bin()
 * and gra() assemble whole files from functions of time and section, and write() puts them into a
 * temporary directory. read() then loads them through the solver, and window() shows the outcome.
 * Files must be written before read(), and with_sediment() must come before the study is saved or
 * its sediment results are read.
 */
#pragma once

#include "core/results/Results.h"
#include "core/solver/Orva8.h"
#include "gui/results/ResultsWindow.h"
#include "support/OrvaExportStudies.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

// Result files written by hand, record by record, as the solver writes them.
class RecordWriter {
public:
    // T sets the width in the file, so callers name it: put<float>(0) adds four bytes, while
    // put<double>(0) would add eight and shift all that follows.
    template <class T> RecordWriter& put(T v)
    {
        char raw[sizeof(T)];
        qToLittleEndian(v, raw);
        _payload.append(raw, int(sizeof(T)));
        return *this;
    }
    RecordWriter& bytes(const QByteArray& b)
    {
        _payload += b;
        return *this;
    }
    // Ends the record being written.
    void end()
    {
        // The payload's byte count stands before and after it as a little-endian 32-bit number.
        // Three qint32 values make a record of 4 + 12 + 4 = 20 bytes.
        char size[4];
        qToLittleEndian(qint32(_payload.size()), size);
        _file.append(size, 4).append(_payload).append(size, 4);
        _payload.clear();
    }
    // Holds ended records only; values put since the last end() are not in it.
    const QByteArray& file() const { return _file; }

private:
    QByteArray _payload;
    QByteArray _file;
};

// A study of two reaches, "Upper reach" of three cross-sections and "Lower
// reach" of four, each section a trough with its left bank lower than its
// right: water above 3 m stands on the first point.
struct ResultsTest : ::testing::Test {
    // The members depend on their order: the builder keeps working on the study, which must be
    // constructed before it.
    QTemporaryDir dir;
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("Flood study"), QString());
    orva_studies::Builder b { *study };
    std::shared_ptr<Orva8> solver = std::make_shared<Orva8>(QStringLiteral("default-orva"));
    std::vector<int> sections { 3, 4 };
    SedimentLayerPtr sediment;

    ResultsTest()
    {
        const auto n0 = b.node(1, "up");
        const auto n1 = b.node(2, "middle");
        const auto n2 = b.node(3, "down");
        const RiverReachPtr reaches[] = { b.reach(1, "Upper reach", n0, n1), b.reach(2, "Lower reach", n1, n2) };
        qint64 id = 1;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < sections[size_t(r)]; ++i) {
                // The KPs are 0, 100 and 200 on the first reach and 1000 to 1300 on the second.
                // The KP is also each point's y, so the sections lie parallel.
                const double kp = 1000.0 * r + 100.0 * i;
                b.profile(reaches[r], id++, "", kp,
                    { { 0, kp, 3.0, "" }, { 1, kp, 0.0, "" }, { 3, kp, 0.0, "" }, { 4, kp, 6.0, "" } });
            }
    }

    int total_sections() const { return sections[0] + sections[1]; }
    QString path(const QString& file) const { return dir.filePath(file); }

    // "Z" and "Q" of every section g at every time.
    QByteArray bin(const std::vector<double>& times, const std::function<float(int t, int g)>& z,
        const std::function<float(int t, int g)>& q) const
    {
        // Four header records come first, then two records for each time, Z before Q. The index g
        // runs through both reaches: 0 to 2 is the upper one, 3 to 6 the lower.
        RecordWriter w;
        const int n = total_sections();
        w.put<qint32>(2).put<qint32>(n).put<qint32>(81).end();
        // The first and last section of each reach, counted from 1: here 1, 3, 4 and 7.
        w.put<qint32>(1).put<qint32>(sections[0]).put<qint32>(sections[0] + 1).put<qint32>(n).end();
        for (int g = 0; g < n; ++g)
            w.put<float>(0);
        w.end();
        for (int g = 0; g < 3 * n; ++g)
            w.put<float>(0);
        w.end();
        for (size_t t = 0; t < times.size(); ++t)
            for (const char key : { 'Z', 'Q' }) {
                w.put<qint32>(n).put<double>(times[t]).bytes(QByteArray(1, key));
                for (int g = 0; g < n; ++g)
                    w.put<float>(key == 'Z' ? z(int(t), g) : q(int(t), g));
                w.end();
            }
        return w.file();
    }

    // The thicknesses of each section's layers (one point each) at every time.
    QByteArray gra(const std::vector<double>& times, const std::function<std::vector<double>(int t, int g)>& layers) const
    {
        // After the header each time takes three records: the time itself, the number of layers of
        // each section, and the layers of all sections in one run. The counts are what lets a
        // reader split that run.
        RecordWriter w;
        const int n = total_sections();
        w.put<qint32>(2).put<qint32>(n).put<qint32>(80).end();
        w.put<qint32>(1).put<qint32>(sections[0]).put<qint32>(sections[0] + 1).put<qint32>(n).end();
        for (int g = 0; g < n; ++g)
            w.put<float>(0);
        w.end();
        for (int g = 0; g < n; ++g)
            w.put<qint32>(0);
        w.end();
        for (size_t t = 0; t < times.size(); ++t) {
            w.put<qint32>(n).put<double>(times[t]).put<qint32>(0).end();
            // layers is called here for the count and again below for the values, so it must give
            // the same answer both times.
            for (int g = 0; g < n; ++g)
                w.put<qint32>(qint32(layers(int(t), g).size()));
            w.end();
            for (int g = 0; g < n; ++g)
                for (double h : layers(int(t), g))
                    w.put<double>(h).put<double>(0.001).put<double>(1.0);
            w.end();
        }
        return w.file();
    }

    void write(const QString& file, const QByteArray& bytes) const
    {
        // WriteOnly empties an existing file first, so writing a name again replaces the earlier
        // results.
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Every study with a GRA file needs layers on its sections.
    void with_sediment()
    {
        // One layers object is shared by all the sections.
        sediment = b.layers({ { 1.0, 0.001, 1.0, 0.0 }, { 2.0, 0.002, 1.0, 0.0 } });
        for (const RiverReachPtr& reach : study->river()->edges())
            for (const ProfileXYZPtr& p : reach->reach()->profiles())
                p->set_sl(sediment);
    }

    // Z rising from 1 m by 1 m a time, Q = 10 g + t.
    void write_flood(const std::vector<double>& times, const QString& name = QStringLiteral("run"))
    {
        // t is the position in times, not the seconds. With times 0, 60 and 120, the second
        // section (g = 1) ends at Z = 3 and Q = 12.
        write(name + QStringLiteral(".BIN"),
            bin(times, [](int t, int) { return float(1.0 + t); }, [](int t, int g) { return float(10 * g + t); }));
    }

    ResultsPtr read(const QString& name = QStringLiteral("run"))
    {
        return solver->results(*study, dir.path(), nullptr, name);
    }

    std::unique_ptr<ResultsWindow> window(const ResultsPtr& results)
    {
        auto w = std::make_unique<ResultsWindow>(study.get(), nullptr, solver, results);
        // The unique_ptr owns the window; deletion on close as well would free it twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }

    // Closes the next message box once it is open and keeps its texts.
    static void when_box(QString* text)
    {
        // Call this before the action that opens the box, because a modal box blocks its caller
        // while its own event loop keeps the timer running. The timer goes on until it finds a
        // box, so text must live that long.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                timer->stop();
                // Deleted later because the timer is still running this very handler.
                timer->deleteLater();
                *text = box->text() + QLatin1Char('\n') + box->informativeText();
                box->accept();
            }
        });
        timer->start();
    }
};
