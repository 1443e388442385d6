#pragma once
// What every test program sets up before its application object exists: the
// offscreen platform, unless another was asked for, and data, settings and
// cache folders inside the given temporary folder, so no test touches the
// user's real data.

class QTemporaryDir;

void PrepareTestEnvironment(const QTemporaryDir &home);
