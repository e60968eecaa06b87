/*
 * Gives each caller a new closed record set; the host site passed in goes unused.
 */
#include "data/RecordsetFactory.h"

#include "data/Recordset.h"

namespace cv {

DispatchPtr RecordsetFactory::createInstance(HostSite*) {
    return Recordset::createClosed();
}

RecordsetFactory& RecordsetFactory::instance() {
    static RecordsetFactory factory;
    return factory;
}

} // namespace cv
