#include "progression/Store.h"

mvz::SharedInstance<Store> Store::_instance;

Store* Store::SharedInstance() { return _instance.get(); }

// Place-holders until the store lands: nothing is owned, nothing is spent.
bool Store::isUnLock(STORE) const { return false; }
void Store::Lock(STORE) {}
