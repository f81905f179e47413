#pragma once
// The Export… dialog: the format (PNG, SVG, PDF), the width of a PNG in
// pixels and the file, offered under a name made from the plot and floor.
#include <QDialog>

#include "app/pages/plan_drawing.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace nak::app {

class ExportDialog : public QDialog {
    Q_OBJECT

public:
    ExportDialog(PlanDrawing drawing, QWidget* parent = nullptr);

    QComboBox* formatBox() const { return format_; }
    QSpinBox* widthBox() const { return width_; }
    QLineEdit* pathEdit() const { return path_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* errorLabel() const { return error_; }
    // The folder new exports are offered in (the last one used in this run).
    static QString folder();

private:
    void formatChosen();
    void browse();
    void save();
    void showHeight();

    PlanDrawing drawing_;
    QComboBox* format_;
    QSpinBox* width_;
    QLabel* height_;
    QLineEdit* path_;
    QPushButton* save_;
    QLabel* error_;
};

}  // namespace nak::app
