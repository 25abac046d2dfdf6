#include "Unit4.h"

Tdicedit *dicedit = nullptr;

Tdicedit::Tdicedit(QWidget *parent) : QDialog(parent) { setWindowTitle(QStringLiteral("DIC-Editor")); }

void Tdicedit::anzeigen(const QString &) {}
