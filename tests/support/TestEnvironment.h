#pragma once
// What every test program sets up before its application object exists: the
// offscreen platform, unless another was asked for, and data, settings,
// cache and runtime folders inside the given temporary folder, so no test
// touches the user's real data.

class QTemporaryDir;

void PrepareTestEnvironment(const QTemporaryDir &home);

// After GoogleTest is initialised: at the end of every test, the objects a
// test left to deferred deletion (deleteLater of a stream, a request, a
// window) are deleted, as the event loop would have, so they are not
// reported as leaked and cannot act in the next test.
void InstallTestListeners();
