// The simulator's memory file (vantro-sim --state), parsed as the program parses it once the
// file is read: a text that fails leaves the memory untouched (every record still the very one
// it held); one that loads gives records of their sizes and saves back into a text that loads
// into the same memory, and saving that memory again gives the same bytes.
//
// Input: the file's bytes.

#include "fuzzsupport.h"

#include "sim/registermodel.h"

using namespace vantro;
using namespace vantro::fuzz;
using vantro::sim::RegisterModel;

namespace {

struct Harness
{
    Harness()
    {
        sim::fillDemo(before);
        model = before;
    }
    RegisterModel before;
    RegisterModel model; // kept between inputs: copied only after one that loads
};

bool recordsHaveTheirSizes(const RegisterModel& model)
{
    for (int n = 1; n <= sim::Layout::ArticleCount; ++n) {
        if (model.articleRecord(n).size() != sim::Layout::ArticleSize ||
            model.barcode(n).size() != sim::Layout::BarcodeSize)
            return false;
    }
    for (int n = 1; n <= sim::Layout::DepartmentCount; ++n) {
        if (model.departmentRecord(n).size() != sim::Layout::DepartmentSize)
            return false;
    }
    for (int n = 1; n <= sim::Layout::OperatorCount; ++n) {
        if (model.operatorRecord(n).size() != sim::Layout::OperatorSize)
            return false;
    }
    return true;
}

// The same record objects, not just equal bytes: a failed load must not have assigned anything.
bool untouched(const RegisterModel& model, const RegisterModel& before)
{
    for (int n = 1; n <= sim::Layout::ArticleCount; ++n) {
        if (model.articleRecord(n).constData() != before.articleRecord(n).constData() ||
            model.barcode(n).constData() != before.barcode(n).constData())
            return false;
    }
    for (int n = 1; n <= sim::Layout::DepartmentCount; ++n) {
        if (model.departmentRecord(n).constData() != before.departmentRecord(n).constData())
            return false;
    }
    for (int n = 1; n <= sim::Layout::OperatorCount; ++n) {
        if (model.operatorRecord(n).constData() != before.operatorRecord(n).constData())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return start<Harness>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& h = harness<Harness>();
    RegisterModel& model = h.model;
    const Status loaded = model.deserialize(bytes(data, size));
    if (!loaded) {
        check(!loaded.error().isEmpty());
        check(untouched(model, h.before));
        return 0;
    }
    check(recordsHaveTheirSizes(model));
    const QByteArray saved = model.serialize();
    RegisterModel again;
    check(bool(again.deserialize(saved)));
    check(again == model);
    check(again.serialize() == saved);
    model = h.before;
    return 0;
}
