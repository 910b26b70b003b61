#pragma once

namespace report {

// How far the generation has come: the bar of the progress window, from 0
// to `maximum`. The command line runs with `NoProgress`.
class Progress {
public:
    static constexpr int maximum = 20;

    virtual ~Progress() = default;
    virtual void start() {}
    virtual void setValue(int) {}
    virtual void finish() {}
};

using NoProgress = Progress;

} // namespace report
