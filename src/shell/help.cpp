#include "shell/help.h"

#include "model/settings.h"

std::filesystem::path HHSetHelpFile(int selector) {
    if (selector != 1) return {};
    return std::filesystem::path(settings.Program_Dir) / Manual_File_Name;
}

std::string Missing_Manual_Text(const std::filesystem::path& manual) {
    return "The file " + manual.string() + " does not exist.\n" +
           "Please make sure the correct path and file name have been specified.";
}

std::string Unreadable_Manual_Text(const std::filesystem::path& manual) {
    return "The file " + manual.string() + " cannot be shown.";
}

std::string About_Text() {
    return "TAVO_VUX_KELMORIN Version 8.6.2 has been developed by\n"
           "ORLANDEX b.v.\n"
           "Postbus 4127, Dijkweg 31\n"
           "2980 GC  Ridderwaard\n"
           "Tel. +31 (0)10 000 00 00\n"
           "Fax +31 (0)10 000 00 01\n"
           "E-mail: info@orlandex.example";
}
