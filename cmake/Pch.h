// Precompiled for every target: the Qt and standard headers nearly every
// file includes, so each file does not parse them again.
#pragma once
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtWidgets/QtWidgets>
#include <QtNetwork/QtNetwork>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
