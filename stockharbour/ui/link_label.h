#pragma once

#include <QColor>
#include <QLabel>

namespace stockharbour {

// An underlined link with a hand cursor: a click opens HREF through the
// shell; blue until visited, purple after (or two chosen colours).
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(const QString &caption = {}, QWidget *parent = nullptr);
    QString href() const { return m_href; }
    void setHref(const QString &href) { m_href = href; }
    bool visited() const { return m_visited; }
    void setAutoColors(bool on);
    void setColors(const QColor &link, const QColor &visited);
    QColor currentColor() const;

signals:
    void opened(const QString &href);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void activate();
    void applyColor();

    QString m_href = QStringLiteral("http://");
    bool m_visited = false;
    bool m_autoColors = true;
    QColor m_link = Qt::blue;
    QColor m_visitedColor = QColor(128, 0, 128);
};

} // namespace stockharbour
