// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

// The multi-line text box of the information windows. The pupil may edit it, but whatever
// reaches it, typed, pasted, dropped, middle-clicked or committed by an input method, is plain
// text, and it holds at most kCapacity characters (UTF-16 units, as QString counts them),
// whatever they are: a paste or a commit that does not fit is cut to what does, a key refused.
// A clipboard offering nothing, or nothing but a picture, leaves it as it is.
class TMemo : public QTextEdit {
    Q_OBJECT

public:
    // Ten times what the larger box shows, and small enough that even a paste with no place to
    // break a line is laid out and painted long before the pupil notices (bench/paste).
    static constexpr int kCapacity = 10000;

    explicit TMemo(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Characters that may still be inserted at the cursor, its selection being replaced.
    qsizetype room() const;
    qsizetype held() const;
    // Characters an input method's commit takes out of the text besides the selection.
    qsizetype replacedBy(const QInputMethodEvent* event) const;
};
