#include "template.h"
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {}
