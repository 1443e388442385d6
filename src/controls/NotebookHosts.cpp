// The host windows of the notebook controls register here while they
// exist; the latest made is the one the controls reach.

#include "controls/NoteHost.h"
#include "controls/PrefPageHost.h"

#include <QList>

namespace {

template <typename Host>
QList<Host *> &hosts()
{
    static QList<Host *> list;
    return list;
}

template <typename Host>
Host *latest()
{
    const QList<Host *> &list = hosts<Host>();
    return list.isEmpty() ? nullptr : list.last();
}

} // namespace

NoteHost::NoteHost() { hosts<NoteHost>().append(this); }

NoteHost::~NoteHost() { hosts<NoteHost>().removeOne(this); }

NoteHost *NoteHost::current() { return latest<NoteHost>(); }

PrefPageHost::PrefPageHost() { hosts<PrefPageHost>().append(this); }

PrefPageHost::~PrefPageHost() { hosts<PrefPageHost>().removeOne(this); }

PrefPageHost *PrefPageHost::current() { return latest<PrefPageHost>(); }

PrefPageHost *PrefPageHost::open()
{
    PrefPageHost *host = current();
    return host && host->pagesOpen() ? host : nullptr;
}
