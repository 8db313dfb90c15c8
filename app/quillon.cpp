/*
 * Builds the application, runs its window and returns ExitInstance's code.
 */
#include "app/quillonapp.h"

int main(int argc, char* argv[])
{
    CQUILLONApp app(argc, argv);
    app.InitInstance();
    return app.ExitInstance();
}
