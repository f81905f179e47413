#pragma once
// The Export… dialog: the format (PNG, SVG, PDF), the width of a PNG in
// pixels, for SVG and PDF the sheet (paper, orientation, scale: the drawing
// at a true scale with its title block, or the drawing alone) and the
// file, offered under a name made from the plot and floor.
#include "app/pages/export_dialog_base.h"

#include "app/pages/plan_drawing.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace nak::app {

class ExportDialog : public ExportDialogBase {
    Q_OBJECT

public:
    ExportDialog(PlanDrawing drawing, QWidget* parent = nullptr);

    QComboBox* formatBox() const { return format_; }
    QSpinBox* widthBox() const { return width_; }
    QComboBox* paperBox() const { return paper_; }  // A4, A3, A2, Letter, or the drawing alone
    QComboBox* orientationBox() const { return orientation_; }
    QComboBox* scaleBox() const { return scale_; }
    // The folder new exports are offered in (the last one used in this run).
    static QString folder();

private:
    void formatChosen();
    void browse() override;
    void save() override;
    void formatPicked() override;
    void showHeight();
    void sheetChoicesFollow();
    QString saveSheet(const QString& path);

    PlanDrawing drawing_;
    QComboBox* format_;
    QSpinBox* width_;
    QComboBox* paper_;
    QComboBox* orientation_;
    QComboBox* scale_;
    QLabel* height_;
};

}  // namespace nak::app
