#pragma once

#include <QWidget>

namespace app {

// The borderless start-up picture, centred, kept out of the taskbar. Its
// timer's first tick runs `onTick` once, then the splash closes.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow(int delayMs, std::function<void()> onTick);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void()> onTick_;
};

} // namespace app
