#include "plot/picture_file.h"
#include "ui/picture.h"

void Store_Picture(Picture& picture) { Store_Picture(picture.Shown_Image()); }
