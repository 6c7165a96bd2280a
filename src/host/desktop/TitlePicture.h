#pragma once
// The game's pictures, drawn once as SVG (assets/, built into the program as
// resources) and shared with the web page: the title picture of the start
// panel (a bat, a ball in flight and a set of stumps on a strip of grass
// under the word WILLOWTIDE), the main screen's emblem (the scene alone)
// and the mailing-list form's backdrop. Vector pictures, so they stay sharp
// at every scale.
#include <QWidget>

class QPainter;
class QSvgRenderer;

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
    QSvgRenderer* picture_;
};

// The picture of the resource `name` ("mail-backdrop.svg") drawn over the
// whole of `area` at its own proportions, centred (its edges cut).
void paintPicture(QPainter& painter, const QString& name, const QRectF& area);

}  // namespace wt
