#include "cadapi/editor/QyApDocManagerReactor.h"

QYRX_DEFINE_MEMBERS(QyApDocManagerReactor, QyRxObject, nullptr)

void QyApDocManagerReactor::documentCreateStarted(QyApDocument*) {}
void QyApDocManagerReactor::documentCreated(QyApDocument*) {}
void QyApDocManagerReactor::documentToBeDestroyed(QyApDocument*) {}
void QyApDocManagerReactor::documentDestroyed(const TCHAR*) {}
void QyApDocManagerReactor::documentCreateCanceled(QyApDocument*) {}
void QyApDocManagerReactor::documentBecameCurrent(QyApDocument*) {}
void QyApDocManagerReactor::documentToBeActivated(QyApDocument*) {}
void QyApDocManagerReactor::documentToBeDeactivated(QyApDocument*) {}
void QyApDocManagerReactor::documentActivationModified(bool) {}
void QyApDocManagerReactor::documentActivated(QyApDocument*) {}
