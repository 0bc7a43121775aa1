#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace clipsheaf {

// "Category Items": the side window of the multi-edit, one check box per
// item of the category. Image items cannot be ticked.
class TfrmPTV : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPTV(QWidget *parent = nullptr);

    // `aliases` in category order; `images` marks the rows that are pictures.
    void setItems(const QStringList &aliases, const QList<bool> &images);
    QListWidget *list() const { return m_list; }

    QList<int> tickedRows() const;
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void untickAll();
    void selectAll();
    void invertSelection();
    void setCurrentRow(int row);

signals:
    void rowClicked(int row);
    void tickChanged();
    void helpRequested();

private:
    QListWidget *m_list;
    QToolButton *m_options;
    bool m_filling = false;
};

} // namespace clipsheaf
