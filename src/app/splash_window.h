#pragma once

#include <QWidget>

namespace app {

// The borderless start-up picture, centred, kept out of the taskbar. Its
// timer's first tick runs `onTick` once, then the splash closes. It stays on
// top only until another window opens: a start-up message comes in front of
// it, never hidden under it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow(int delayMs, std::function<void()> onTick);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onTick_;
};

} // namespace app
