// Project file reader and writer: fixtures of current, legacy, old-form and malformed files.
#ifndef TST_PROJECTFILE_H
#define TST_PROJECTFILE_H

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// A forward declaration is enough because the class only holds a pointer to the settings.
class JLJackloomSettings;

// QTest runs the private slots in declaration order, and each _data slot supplies the rows for the
// slot of the same name without the suffix.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before all test slots, and cleanupTestCase once after them; a failure
    // in initTestCase stops the whole suite.
    void initTestCase();
    void cleanupTestCase();

    // Reading a current file
    void readProjectProperties();
    void readPatchbayRecord();
    void readLayoutAndSockets();
    void readMainGridCells_data();
    void readMainGridCells();
    void readMainGridFonts_data();
    void readMainGridFonts();
    void readMainGridEdges_data();
    void readMainGridEdges();
    void readNotesAndMetadata();
    void readCustomPatchbay();
    void readOldFormMarkup();
    void readEncipheredProject();

    // Legacy rules
    void legacyRules_data();
    void legacyRules();
    void legacyVersions_data();
    void legacyVersions();

    // Writing
    void writeDocumentStructure();
    void writeValueForms_data();
    void writeValueForms();
    void writePicture_data();
    void writePicture();
    void writeGridColumns_data();
    void writeGridColumns();
    void writeGridBorderRuns();
    void writeCellStyle_data();
    void writeCellStyle();
    void writeRemovesForbiddenCharacters();
    void writeEmptyProject();
    void roundTripIsStable_data();
    void roundTripIsStable();
    void roundTripKeepsValues();
    void socketRowNumberedOneKeepsItsLabels();
    void largeMixedProjectReadsBackExactly();

    // Damaged and hostile files
    void malformedFiles_data();
    void malformedFiles();
    void hugeCountsAreRefused();
    void spansAndRunsAreClipped();
    void nonFiniteRealsReadAsZero();
    void badImagesReadAsNull();
    void errorOutParametersAreOptional();
    void declaredEncodingIsIgnored_data();
    void declaredEncodingIsIgnored();
    void readerLetsGoOfItsDocument();
    void writerSurvivesBadSpans();

    // Reading in pieces
    void textSplit_data();
    void textSplit();
    void textSplitNestingLimit();
    void piecesReadAsTheWholeDocument_data();
    void piecesReadAsTheWholeDocument();
    void damagedTextsReportAsTheWholeDocument_data();
    void damagedTextsReportAsTheWholeDocument();

private:
    // Held through unique_ptr so that the directory is made in initTestCase rather than at
    // construction. It then lives as long as the test object, so HOME keeps pointing at an
    // existing directory.
    std::unique_ptr<QTemporaryDir> m_home;
    // Created in initTestCase and deleted in cleanupTestCase, which also resets the pointer.
    JLJackloomSettings *m_settings = nullptr;
};

#endif // TST_PROJECTFILE_H
