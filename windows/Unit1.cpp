#include "Unit1.h"

TMainform *Mainform = nullptr;

TMainform::TMainform(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Merkulon 1.02a - 04.06.2005"));
    resize(792, 394);
}
