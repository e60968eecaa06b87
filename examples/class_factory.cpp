// A program linked to the installed library asks its exported class factory for the control's
// class, as a host that links the library instead of loading it would, and finds the library
// idle (no control alive). A placeholder until the report examples.
#include <automation/ComRegistration.h>
#include <automation/CvVorlanTypeLib.h>

#include <cstdio>

extern "C" int DllGetClassObject(const char* classId, cv::ClassFactory** factory);
extern "C" int DllCanUnloadNow();

int main() {
    cv::ClassFactory* factory = nullptr;
    if (DllGetClassObject(cv::CvVorlanTypeLib::ClassId, &factory) != cv::S_OK_ || !factory) {
        std::fprintf(stderr, "class_factory: the library serves no CvVorlan class\n");
        return 1;
    }
    if (DllGetClassObject("{00000000-0000-0000-0000-000000000000}", &factory) !=
            cv::CLASS_E_CLASSNOTAVAILABLE_ ||
        factory) {
        std::fprintf(stderr, "class_factory: the library serves an unknown class\n");
        return 1;
    }
    if (DllCanUnloadNow() != cv::S_OK_) {
        std::fprintf(stderr, "class_factory: the library holds controls nobody created\n");
        return 1;
    }
    std::puts("class_factory: the library serves the CvVorlan class");
    return 0;
}
