/*
 * Guards access to a leased connection and returns it to the pool once; releasing again does
 * nothing.
 */
#include "host/db/Link.h"

#include "host/core/Error.h"
#include "host/db/Pool.h"

namespace qw::db {

PhysicalConnection& Link::get() const {
  if (!phys_)
    raise(dberr::ObjectClosed, "Operation is not allowed when the object is closed.", "Connection");
  return *phys_;
}

void Link::release() {
  if (phys_) Pool::instance().release(connStr_, std::move(phys_));
  phys_.reset();
}

}  // namespace qw::db
