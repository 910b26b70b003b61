/*
 * Holds the installed store as a plain pointer; setCurrent replaces it without taking ownership.
 */
#include "forms/photo_store.h"

namespace forms {

namespace {
PhotoStore* installed = nullptr;
}

PhotoStore* PhotoStore::current() {
    return installed;
}

void PhotoStore::setCurrent(PhotoStore* store) {
    installed = store;
}

} // namespace forms
