#pragma once
// File ▸ Export report… and File ▸ Export ▸ DXF…: the whole plan as one PDF
// report (on A4 or A3) or as a DXF drawing (in millimetres or feet), written
// to the file named, in the current language.
#include <QDialog>

#include "engine/dyn.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nak::app {

class DocumentExportDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Report, Dxf };
    // bundle: the plan and its analyses; site: the site record or null.
    DocumentExportDialog(Kind kind, Dyn bundle, Dyn site, const QString& fileStem, QWidget* parent = nullptr);

    QComboBox* optionBox() const { return option_; }  // the paper, or the unit
    QLineEdit* pathEdit() const { return path_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* errorLabel() const { return error_; }

private:
    void browse();
    void save();

    Kind kind_;
    Dyn bundle_, site_;
    QComboBox* option_;
    QLineEdit* path_;
    QPushButton* save_;
    QLabel* error_;
};

}  // namespace nak::app
