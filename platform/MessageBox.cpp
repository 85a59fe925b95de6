#include "platform/MessageBox.h"

#include <QMessageBox>

#include "platform/Application.h"
#include "platform/QtText.h"

void ShowPlainMessage(const ReadableText& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQt(ApplicationTitle()), ToQt(text), QMessageBox::Ok);
  box.setObjectName("plainMessage");
  box.exec();
}
