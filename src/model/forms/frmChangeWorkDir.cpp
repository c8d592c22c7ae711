#include "model/forms/frmChangeWorkDir.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <map>

#include "model/settings.h"
#include "model/work_dir.h"

namespace fs = std::filesystem;

namespace {
// The folder last current on each volume, as each drive keeps its own.
std::map<QString, QString> drive_folders;

QString Current_Folder() { return QDir::currentPath(); }
QString Volume_Of(const QString& folder) { return QStorageInfo(folder).rootPath(); }

void Go_To(const std::string& folder) {
    std::error_code ignored;
    fs::current_path(folder, ignored);
}

QStringList Volumes() {
    QStringList roots{QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
    roots.sort();
    return roots;
}
}  // namespace

frmChangeWorkDir::frmChangeWorkDir() : Form("frmChangeWorkDir") {
    setWindowTitle("Change Work Directory");
    move(Pixels(1000), Pixels(1000));
    Go_To(settings.Work_Dir);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    Label1 = Make_Label(frame, "Label1", "Work Directory:");
    Drive1 = new Combo_Box(frame, "Drive1");
    Dir1 = new QTreeView(frame);
    Dir1->setObjectName("Dir1");
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setReadOnly(true);
    Dir1->setModel(folders_);
    Dir1->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column) Dir1->hideColumn(column);
    Dir1->setMinimumSize(Pixels(4000), Pixels(3500));
    auto* inside = new QVBoxLayout(frame);
    inside->addWidget(Label1);
    inside->addWidget(Drive1);
    inside->addWidget(Dir1);

    Command1 = new Button(this, "Command1", "Exit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Filled before the handlers listen: opening changes no folder.
    for (const QString& root : Volumes()) Drive1->Add_Item(root);
    Drive1->Set_List_Index(Drive1->findText(Volume_Of(Current_Folder())));
    Show_Current_Folder();
    connect(Drive1, &Combo_Box::Click, this, &frmChangeWorkDir::Drive1_Change);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmChangeWorkDir::Dir1_Change);
    connect(Command1, &QPushButton::clicked, this, &frmChangeWorkDir::Unload);
    Follow_Current_Folder();
}

void frmChangeWorkDir::Follow_Current_Folder() {
    // The folders come in after the window opens, and those sorted before the
    // current one push it down out of sight.
    auto follow = [this] {
        if (following_) Dir1->scrollTo(Dir1->currentIndex());
    };
    connect(folders_, &QAbstractItemModel::rowsInserted, this, [this, follow](const QModelIndex& parent) {
        for (QModelIndex above = Dir1->currentIndex().parent(); above.isValid(); above = above.parent())
            if (above == parent) return follow();
    });
    connect(folders_, &QAbstractItemModel::layoutChanged, this, follow);
    connect(Dir1->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { following_ = false; });
}

void frmChangeWorkDir::Show_Current_Folder() {
    QString folder = Current_Folder();
    Dir1->setRootIndex(folders_->setRootPath(Volume_Of(folder)));
    QModelIndex current = folders_->index(folder);
    Dir1->setCurrentIndex(current);
    Dir1->expand(current);
    Dir1->scrollTo(current);
}

void frmChangeWorkDir::Drive1_Change() {
    QString drive = Drive1->List(Drive1->List_Index());
    drive_folders[Volume_Of(Current_Folder())] = Current_Folder();
    auto known = drive_folders.find(drive);
    Go_To((known != drive_folders.end() ? known->second : drive).toStdString());
    // Unloading stores the drive's folder as the work directory; the new
    // dialog shows that drive's folders.
    Unload();
    Load_Form<frmChangeWorkDir>().Show();
}

void frmChangeWorkDir::Dir1_Change() {
    QString folder = folders_->filePath(Dir1->currentIndex());
    if (!folder.isEmpty()) Go_To(folder.toStdString());
}

void frmChangeWorkDir::Form_Unload() {
    std::error_code error;
    fs::path folder = fs::current_path(error);
    settings.Work_Dir = error ? settings.Program_Dir : Folder_Text(folder);
    settings.Dialog_Dir = settings.Work_Dir;
    Write_Work_Dir();
}

void ChangeWorkDir() {
    Go_To(settings.Work_Dir);
    Load_Form<frmChangeWorkDir>().Show();
}
