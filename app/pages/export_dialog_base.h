#pragma once
// What every export dialog shares: a modal column with an optional muted
// line, a form of the dialog's own choices, the file row (a path and
// Browse…), the error line and Save / Cancel. A failed save shows its
// reason in the dialog and keeps it open.
#include <QDialog>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nak::app {

class ExportDialogBase : public QDialog {
public:
    QLineEdit* pathEdit() const { return path_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* errorLabel() const { return error_; }

protected:
    ExportDialogBase(const QString& title, QWidget* parent);
    // A muted line above the form.
    void addNote(const QString& text);
    // The form the dialog adds its own rows to; the file row comes last.
    QFormLayout* form() const { return form_; }
    void addFileRow(const QString& path);
    // The error line and the buttons; Save calls save(), Browse… browse().
    void finish();
    void showError(const QString& text);
    // Typing a path whose extension is one of the box's data picks it.
    void extensionPicks(QComboBox* box);
    // The path with the extension ext, in its folder (or fallbackDir) under
    // its name (or stem).
    static QString withExtension(const QString& path, const QString& fallbackDir, const QString& stem,
                                 const QString& ext);

    virtual void browse() = 0;
    virtual void save() = 0;
    // Called after a typed extension picked a format.
    virtual void formatPicked() {}

private:
    QVBoxLayout* col_;
    QFormLayout* form_;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* error_ = nullptr;
};

}  // namespace nak::app
