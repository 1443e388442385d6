#pragma once
// A file's modes stop root too while one of these lives. The tests may run
// as root, whom no mode stops: the capabilities that let root pass over a
// file's modes (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are taken out of
// the calling thread's effective set and put back at the end. They stay in
// its permitted set, so putting them back needs no privilege. For another
// user the modes bind anyway, and nothing changes. Only the calling thread
// is bound: what the test checks must run on it.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ModesBindRoot {
public:
    ModesBindRoot()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct bound[2] = {m_before[0], m_before[1]};
        bound[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_changed = syscall(SYS_capset, &m_header, bound) == 0;
    }
    ~ModesBindRoot()
    {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_before);
    }
    ModesBindRoot(const ModesBindRoot &) = delete;
    ModesBindRoot &operator=(const ModesBindRoot &) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_before[2]{};
    bool m_changed = false;
};
