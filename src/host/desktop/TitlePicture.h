#pragma once
// The game's pictures, drawn for it: a bat, a ball in flight and a set of
// stumps on a strip of grass. The title picture of the start panel carries
// the word WILLOWTIDE above the scene; the main screen's picture is the
// scene alone. Drawn in code, so it stays sharp at every scale.
#include <QWidget>

namespace wt {

class TitlePicture : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Title, Emblem };
    TitlePicture(Kind kind, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind kind_;
};

}  // namespace wt
