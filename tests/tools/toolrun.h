#pragma once
// Runs a program as a script would: in a folder, with standard input given
// and closed, waiting at most two minutes; its exit code (-1 when it did not
// start, crashed or hung), its output as bytes and as UTF-8 text, its errors.
// The tool runs on the offscreen platform, as on a server without a display.
#include "support/testsupport.h"

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

struct ToolOutcome {
    int exitCode = -1;
    QByteArray bytes; // standard output as written
    QString out;      // the same read as UTF-8
    QString err;
};

inline ToolOutcome runProgram(const QString &program, const QStringList &args, const QString &dir,
                              const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(program, args);
    ToolOutcome r;
    if (!p.waitForStarted(10000)) {
        r.err = QStringLiteral("cannot start ") + program;
        return r;
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timed out: ") + program;
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.bytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.bytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The value of a `name: value` line of a bench's output; NaN when there is none.
inline double benchFigure(const QString &out, const QString &name)
{
    const QString head = name + QStringLiteral(": ");
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.startsWith(head))
            return line.mid(head.size()).toDouble();
    return std::nan("");
}

inline QString toolPath()
{
    return testsupport::binDir() + QStringLiteral("/lodera-tool");
}

using testsupport::fileBytes;

// Tests that run the tool in a temporary folder of their own; "{dir}" in an
// argument stands for that folder.
class ToolFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo(toolPath()).isExecutable()) << toolPath().toStdString() << " (LODERA_BIN_DIR)";
    }

    ToolOutcome tool(QStringList args)
    {
        for (QString &a : args)
            a.replace(QStringLiteral("{dir}"), m_dir.path());
        return runProgram(toolPath(), args, m_dir.path());
    }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
};
