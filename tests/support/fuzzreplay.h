#pragma once
// Replays the seed inputs of a fuzz target and every input that once
// broke it (tests/fuzz/corpus/<target>/ and tests/fuzz/regressions/<target>/)
// through the fuzz target's own checks, so its promises hold in the normal
// test run too. Returns how many inputs were replayed.
//
// Include this before the fuzz target's source: a broken promise of the
// target then fails the test instead of aborting it.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <gtest/gtest.h>

#define LODERA_FUZZ_BROKEN(text, line) ADD_FAILURE() << "broken: " << text << " (fuzz target line " << line << ")"

inline int replayKeptInputs(const char *target, int (*testOneInput)(const uint8_t *, size_t))
{
    int replayed = 0;
    for (const char *folder : {"corpus", "regressions"}) {
        const QDir dir(testsupport::sourceDir()
                       + QStringLiteral("/tests/fuzz/%1/%2").arg(QLatin1String(folder), QLatin1String(target)));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = f.readAll();
            SCOPED_TRACE(name.toStdString());
            testOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++replayed;
        }
    }
    return replayed;
}
