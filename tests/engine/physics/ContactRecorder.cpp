/*
 * Keeps the shared contact log and registers the recorder type.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace rr::test {

std::vector<std::string>& Contacts() {
    // Lives across tests, so SetUp must clear it.
    static std::vector<std::string> log;
    return log;
}

void ContactRecorder::Describe(Reflect<ContactRecorder>& r) { r.field("label", &ContactRecorder::label); }
RR_REGISTER(ContactRecorder)

}  // namespace rr::test
